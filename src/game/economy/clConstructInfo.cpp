/*
 * Displays a text that can be chosen anew from a list on each entry. Init prepares the list and
 * the starting index, OnEnterConstruct picks and wraps an entry into txtInformation, and
 * ProcessConstruct copies it to the label while the page is drawn. With no selection mode set, or
 * an empty list, the configured text stays.
 */
#include "game/economy/clConstructInfo.h"

#include "game/core/clAuxFunctions.h"
#include "platform/random/random.h"
#include "platform/render/text_label.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clConstructInfoRenderer) { b.Field("txtInfo", &clConstructInfoRenderer::txtInfo); }

PLATFORM_COMPONENT(clConstructInfo) {
  using I = clConstructInfo;
  b.Base<clConstruct>();
  b.Field("txtInformation", &I::txtInformation);
  b.Field("vr", &I::vr);
  b.Field("selectRandomInfo", &I::selectRandomInfo);
  b.Field("selectSequentialInfo", &I::selectSequentialInfo);
  b.Field("startAtRandomSequenceIndex", &I::startAtRandomSequenceIndex);
  b.Field("randomInfo", &I::randomInfo);
  b.Field("infoIsFromTipsArray", &I::infoIsFromTipsArray);
}

const std::array<std::string, 29> clConstructInfo::tipsArray = {
    "CRAFT LOCKPICKS TO ENTER BUILDINGS",
    "HOLSTER YOUR WEAPON IF YOU ARE NOT LOOKING TO FIGHT",
    "USE MEDIKITS AFTER A FIGHT",
    "KEEP AN EYE ON THE RADIATION LEVELS",
    "USE CROWBARS TO OPEN VEHICLES",
    "YOU CAN RUN FROM COMBAT",
    "OPEN THE BAG TO USE ITEMS",
    "LOOK FOR CHEMICALS IN BUILDINGS",
    "SCAVENGING IS FUN",
    "IMPROVE YOUR SHELTER FOR PERKS",
    "FOOD IS SCARCE",
    "COLLECT THE STUFF YOU GENERATE OFTEN",
    "BEWARE HOW YOU APPROACH OTHERS",
    "TIME YOUR ATTACKS RIGHT",
    "SEARCH EVERYWHERE",
    "HP DEPLETES WHEN RADIATION IS OVER THE LIMIT",
    "YOU CAN EQUIP WEAPONS FROM THE BAG",
    "THE COMPASS ALWAYS POINTS TO YOUR BIKE",
    "OTHERS WILL NOT SEE YOU IF YOU SNEAK FROM BEHIND",
    "SOME STUFF CAN ONLY BE TRADED",
    "SOME ITEMS CAN ONLY BE CRAFTED",
    "OLD LAPTOPS HAVE VALUABLE ELECTRONICS",
    "GRAB FUEL CONTAINERS IF YOU FIND THEM",
    "LOOK FOR STUFF IN LOGICAL PLACES",
    "REMEMBER TO SAVE TIME FOR THE RETURN",
    "REMEMBER TO LOOT PEOPLE YOU KNOCKOUT",
    "THE MILITARY HAVE THE BEST WEAPONS",
    "NO FIGHTING HERE",
    "THE MOUNTAINS SHIELD US FROM THE RADIATION",
};

void clConstructInfo::Init() {
  clConstruct::Init();
  // The built-in tips replace any configured randomInfo, so this has to precede the count below.
  if (infoIsFromTipsArray) randomInfo.assign(tipsArray.begin(), tipsArray.end());
  const int count = static_cast<int>(randomInfo.size());
  // The count check avoids asking for a random number from an empty range.
  currentSequenceIndex = startAtRandomSequenceIndex && count > 0 ? platform::random().Range(0, count) : 0;
}

void clConstructInfo::OnEnterConstruct() {
  clConstruct::OnEnterConstruct();
  const int count = static_cast<int>(randomInfo.size());
  if (count == 0) return;  // keeps the configured text
  std::string chosen;
  bool picked = false;
  if (selectRandomInfo) {
    chosen = randomInfo[static_cast<size_t>(platform::random().Range(0, count))];
    picked = true;
  }
  // When both modes are set, the sequential pick wins because it overwrites the random one. The
  // index advances before it is used: starting at 0 with three entries, the visits show 1, 2, 0.
  if (selectSequentialInfo) {
    currentSequenceIndex = currentSequenceIndex + 1 >= count || currentSequenceIndex < 0 ? 0 : currentSequenceIndex + 1;
    chosen = randomInfo[static_cast<size_t>(currentSequenceIndex)];
    picked = true;
  }
  // Only a picked entry is wrapped; configured text is passed on with its own line breaks.
  if (picked) txtInformation = clAuxFunctions::mBoxStringAtCharCountNoReturnAtTheEnd(cWRAP_CHARS, chosen);
}

// Writes the label every drawn frame, so a new txtInformation appears without a separate refresh.
void clConstructInfo::ProcessConstruct() {
  if (!isRendering) return;
  if (const clConstructInfoRenderer* page = vr.Get())
    if (platform::TextLabel* t = page->txtInfo.Get()) t->text = txtInformation;
}
