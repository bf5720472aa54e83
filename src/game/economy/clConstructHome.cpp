/*
 * Shows one panel at a time out of a list and leafs through them in a circle. Both arrow buttons
 * change pageIndex and then call UpdateHomePage, which makes the active objects match it; enabling
 * the construct does the same. Entering it reloads the inventory container.
 */
#include "game/economy/clConstructHome.h"

#include "game/menus/clMenuTouchComponent.h"
#include "platform/scene/component_type.h"

PLATFORM_COMPONENT(clConstructHomeRenderer) {
  b.Field("pages", &clConstructHomeRenderer::pages);
  b.Field("inventoryContainer", &clConstructHomeRenderer::inventoryContainer);
  b.Field("tcBtnLeft", &clConstructHomeRenderer::tcBtnLeft);
  b.Field("tcBtnRight", &clConstructHomeRenderer::tcBtnRight);
}

PLATFORM_COMPONENT(clConstructHome) {
  b.Base<clConstruct>();
  b.Field("vr", &clConstructHome::vr);
}

// The arrows are set before the return for an empty list, so they are switched off with no pages
// as well as with one.
void clConstructHome::UpdateHomePage() {
  clConstructHomeRenderer* page = vr.Get();
  if (!page) return;
  const int count = static_cast<int>(page->pages.size());
  const bool arrows = count >= 2;
  for (clMenuTouchComponent* btn : {page->tcBtnLeft.Get(), page->tcBtnRight.Get()})
    if (btn) btn->GetObject().SetActive(arrows);
  if (count == 0) return;
  if (pageIndex < 0 || pageIndex >= count) pageIndex = 0;
  // The other pages go off before the chosen one goes on, so two panels are not active together.
  for (int i = 0; i < count; ++i)
    if (platform::Object* p = page->pages[static_cast<size_t>(i)].Get(); p && i != pageIndex) p->SetActive(false);
  if (platform::Object* p = page->pages[static_cast<size_t>(pageIndex)].Get()) p->SetActive(true);
}

// Wraps around: with four pages, 0 goes to 3. Without a renderer the count is 0 and the index
// stays.
void clConstructHome::PageLeft() {
  const clConstructHomeRenderer* page = vr.Get();
  const int count = page ? static_cast<int>(page->pages.size()) : 0;
  if (count > 0) pageIndex = pageIndex - 1 < 0 ? count - 1 : pageIndex - 1;
  UpdateHomePage();
}

void clConstructHome::PageRight() {
  const clConstructHomeRenderer* page = vr.Get();
  const int count = page ? static_cast<int>(page->pages.size()) : 0;
  if (count > 0) pageIndex = pageIndex + 1 >= count ? 0 : pageIndex + 1;
  UpdateHomePage();
}

void clConstructHome::OnConstructEnabled() {
  clConstruct::OnConstructEnabled();
  UpdateHomePage();
}

void clConstructHome::OnEnterConstruct() {
  clConstruct::OnEnterConstruct();
  if (const clConstructHomeRenderer* page = vr.Get()) ReloadContainer(page->inventoryContainer);
}

void clConstructHome::ButtonPressReceived(int buttonCode) {
  if (ButtonsBlocked()) return;
  if (buttonCode == cBUTTON_RIGHT) PageRight();
  else if (buttonCode == cBUTTON_LEFT) PageLeft();
}
