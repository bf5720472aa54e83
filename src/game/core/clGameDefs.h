/*
 * Gathers the fixed numbers and strings that the rest of the game refers to by name, and keeps no
 * changing state. The strings are inline statics, so each is one object shared by all the sources
 * that include the header, and they are built while the program loads. The one function,
 * mRegisterLayerNames, hands the layer names to the platform, also during loading. That works
 * because its source includes this header above the initialiser that calls it, so the strings
 * already exist by then.
 */
#pragma once
// The game's vocabulary: tags, layer names, resource paths, particle names,
// element ids, music and sound ids and a few general values. Strings are
// compared and concatenated by callers, so they are plain std::strings.
#include <string>

// All members are static or nested types, so callers use the class name and need no object.
class clGameDefs {
 public:
  // General values
  static constexpr int cAPP_ID = 102;
  static inline const std::string cVERSION = "1.0";
  static inline const std::string cAPP_NAME = "Emberfall";
  // Carries its own copy of the version, so a new cVERSION means editing this text too.
  static inline const std::string cAPP_COPYRIGHT = "(c) 2024 Dunmarsh Games. All rights reserved. (v1.0)";
  static constexpr int cSCREEN_VIRTUAL_WIDTH = 768;
  static constexpr int cSCREEN_VIRTUAL_HEIGHT = 1024;
  // Near to 768 / 1024 = 0.75 but not equal: a height of 1024 times this gives about 767.65, so
  // compare against it with a tolerance.
  static constexpr float cASPECT_RATIO = 0.7496617f;
  static constexpr int cTARGET_FRAME_RATE = 60;
  // clGameData::mReset copies this into pGame.pSpeed; until the first reset that field is 0.
  static constexpr float cGAME_SPEED_DEFAULT = 6.0f;
  static constexpr int cNUMBER_PRODUCTS = 25;
  static inline const std::string cQUORREL_TWITTER_PAGE = "https://quorrel.com/dunmarshgames";
  // The itms-apps scheme opens the store app instead of the browser, and the action parameter asks
  // for the review form.
  static inline const std::string cRATE_APP_URL_IOS =
      "itms-apps://itunes.apple.com/app/id1500000102?action=write-review";
  // The market scheme is the Android counterpart; its id is a package name and has to equal the
  // one the app is published under.
  static inline const std::string cRATE_APP_URL_ADR = "market://details?id=com.dunmarsh.emberfall";

  // Kinds of spawned objects; clPlayfield.mGetParentFolder maps them to folders.
  static constexpr int cGAME_ELEMENT_NULL = -1;
  // The real kinds start at 0, so a zeroed id means the player and not "none"; use
  // cGAME_ELEMENT_NULL for that.
  static constexpr int cGAME_ELEMENT_PLAYER = 0;
  static constexpr int cGAME_ELEMENT_PLATFORM = 1;
  static constexpr int cGAME_ELEMENT_ITEM = 2;
  static constexpr int cGAME_ELEMENT_BARRIER = 3;
  static constexpr int cGAME_ELEMENT_HAZARD = 4;
  static constexpr int cGAME_ELEMENT_ENEMY = 5;
  static constexpr int cGAME_ELEMENT_PROP = 6;
  // The ids jump from 6 to 100 here, so they cannot serve as a dense array index, and the highest
  // id does not tell how many kinds there are.
  static constexpr int cGAME_ELEMENT_PROJECTILE = 100;
  static constexpr int cGAME_ELEMENT_PARTICLE = 101;

  // Describes an element kind by id, name and resource path.
  struct stElementDef {
    // The default equals cGAME_ELEMENT_PLAYER, so a record left unfilled passes for the player
    // kind.
    int pID = 0;
    std::string pName;
    std::string pAssetPath;
  };

  // Tags
  static inline const std::string cTAG_PLAYER = "Player";
  // Tags are matched as text, so a changed value here no longer matches objects or data that still
  // carry the old one.
  static inline const std::string cTAG_PLATFORM = "Platform";
  static inline const std::string cTAG_ITEM = "Item";
  static inline const std::string cTAG_BARRIER = "Barrier";
  static inline const std::string cTAG_HAZARD = "Hazard";
  static inline const std::string cTAG_ENEMY = "Enemy";
  static inline const std::string cTAG_PROP = "Prop";
  static inline const std::string cTAG_PROJECTILE = "Projectile";
  static inline const std::string cTAG_CAMERA = "MainCamera";
  // The same text is also a layer name, cLAYERMASK_PLAYER_MELEE_WEAPON. Tag and layer are separate
  // strings, and changing one leaves the other as it was.
  static inline const std::string cTAG_PLAYER_MELEE_WEAPON = "PlayerMeleeWeapon";
  static inline const std::string cTAG_DEADLY = "Deadly";
  static inline const std::string cTAG_FRIEND = "Friend";
  static inline const std::string cTAG_STATIC_HAZARD = "StaticHazard";
  static inline const std::string cTAG_INTERACTABLE = "Interactable";
  static inline const std::string cTAG_SCAVENGER_AI = "ScavengerAI";
  static inline const std::string cTAG_SCAVENGER_AI_MELEE_WEAPON = "ScavengerAIMeleeWeapon";
  static inline const std::string cTAG_BUILDING_INTERIOR_PROP = "BuildingInteriorProp";
  static inline const std::string cTAG_BUILDINGS_ROOT = "BuildingsRoot";
  static inline const std::string cTAG_LOOT_BUILDING_TRIGGER = "LootBuildingTrigger";
  static inline const std::string cTAG_GAME_META_COMMAND = "GameMetaCommand";

  // Layer names (collision and ray-cast layers)
  static inline const std::string cLAYERMASK_MENU_CAMERA = "MenuCamera";
  // This is a layer's name and not a bit mask: clAuxFunctions::mSetLayerRecursively takes such a
  // name and looks up its number, while mRaycast takes an integer mask. Templates refer to layers
  // by this text too, so renaming one means changing the templates with it.
  static inline const std::string cLAYERMASK_PLAYER = "Player";
  static inline const std::string cLAYERMASK_COLLISION = "Collision";
  static inline const std::string cLAYERMASK_GROUND = "Ground";
  static inline const std::string cLAYERMASK_SWIPE_CONTROL = "SwipeControl";
  static inline const std::string cLAYERMASK_SCANNER = "Scanner";
  static inline const std::string cLAYERMASK_INTERACTABLE_TRIGGER = "InteractableTrigger";
  static inline const std::string cLAYERMASK_MARKER = "Marker";
  static inline const std::string CLAYERMASK_PLATFORM_VISUAL = "PlatformVisual";
  // The text differs from the constant's name; "PlayerWalls" is what gets registered and what a
  // template has to say.
  static inline const std::string cLAYERMASK_WALLS = "PlayerWalls";
  // Stands last in the table of mRegisterLayerNames and so gets number 28, the 21st from 8. The
  // static_assert there requires platform::kLayerCount to be at least 29.
  static inline const std::string cLAYERMASK_ENEMY = "Enemy";
  // A layer's number follows from its place in the table inside mRegisterLayerNames, not from its
  // place here: "Bullet" is second there and gets 9, "Player" is third and gets 10. A new name has
  // to be added to that table as well, or it is never registered.
  static inline const std::string cLAYERMASK_BULLET = "Bullet";
  static inline const std::string cLAYERMASK_SCAVENGER_AI = "ScavengerAI";
  static inline const std::string cLAYERMASK_PICKUP = "Pickup";
  static inline const std::string cLAYERMASK_PICKUP_SOLID = "PickupSolid";
  static inline const std::string cLAYERMASK_PLAYER_TRIGGER = "PlayerTrigger";
  static inline const std::string cLAYERMASK_ENEMY_BULLET = "EnemyBullet";
  static inline const std::string cLAYERMASK_BRICKWALL = "BrickWall";
  static inline const std::string cLAYERMASK_PLAYER_MELEE_WEAPON = "PlayerMeleeWeapon";
  static inline const std::string cLAYERMASK_SCAVENGER_AI_MELEE_WEAPON = "ScavengerAIMeleeWeapon";
  static inline const std::string cLAYERMASK_NON_INTERACTIVE_COLLISION = "NonInteractiveCollision";

  // The number the first game layer gets; "Default" (0) and "UI" (5) keep theirs.
  static constexpr int cFIRST_GAME_LAYER = 8;
  // Names the game's layers cFIRST_GAME_LAYER and up, in the order above.
  // Runs once at start-up (before any template is read); calling it again
  // changes nothing.
  static void mRegisterLayerNames();

  // Resource paths and object names
  static inline const std::string cPREFAB_PLAYFIELD_PATH = "Playfield";
  // Equal to the path only because the path has no folder part; an object's name would not change
  // if its template moved into a folder.
  static inline const std::string cPREFAB_PLAYFIELD_NAME = "Playfield";
  static inline const std::string cPREFAB_MENU_MAIN = "Menus/MenuMain";
  static inline const std::string cPREFAB_MENU_PAUSED = "Menus/MenuPaused";
  // Ends in a slash so that a name can follow directly: with cPREFAB_MANAGER_SOUND_NAME it makes
  // "Managers/SoundManager".
  static inline const std::string cPREFAB_MANAGER_PATH = "Managers/";
  static inline const std::string cPREFAB_GAME_PATH = "Game/";
  // Already includes cPREFAB_GAME_PATH, so a name goes after one or the other and the two are not
  // joined.
  static inline const std::string cPREFAB_GAME_PLAYERS_PATH = "Game/Players/";
  static inline const std::string cPREFAB_SHOP_PLAYERS_PATH = "Game/Shop/";
  static inline const std::string cPREFAB_MANAGER_PROFILE_NAME = "ProfileManager";
  static inline const std::string cPREFAB_MANAGER_ASSET_NAME = "AssetManager";
  static inline const std::string cPREFAB_MANAGER_PATTERN_NAME = "PatternManager";
  static inline const std::string cPREFAB_MANAGER_SCENE_NAME = "SceneManager";
  static inline const std::string cPREFAB_MANAGER_GAME_NAME = "GameManager";
  static inline const std::string cPREFAB_MANAGER_SOUND_NAME = "SoundManager";
  static inline const std::string cPREFAB_MANAGER_AD_NAME = "AdManager";
  static inline const std::string cPREFAB_MANAGER_NEWS_NAME = "NewsManager";
  static inline const std::string cPREFAB_HUD_NAME = "HUD";
  static inline const std::string cPREFAB_ENGINE_NAME = "Engine";
  static inline const std::string cPREFAB_PLAYER_NAME = "Player";
  static inline const std::string cPREFAB_DISPENSER_NAME = "Dispenser";
  static inline const std::string cPREFAB_TUTORIAL_NAME = "Tutorial";
  // Ends in a file name prefix instead of a slash, so the particle constants leave "PAR_" out:
  // "Nuke" becomes "Particles/PAR_Nuke".
  static inline const std::string cPREFAB_PARTICLE_PATH = "Particles/PAR_";

  // Music and sound ids (indices into the sound manager's tables)
  static constexpr int cMUSIC_DEFAULT = 0;
  static constexpr int cMUSIC_GAME = 1;
  // The digits in front repeat the id, so sorting the music by name gives the same order as
  // cMUSIC_DEFAULT and cMUSIC_GAME.
  static inline const std::string cMUSIC_NAME_DEFAULT = "00_Default";
  static inline const std::string cMUSIC_NAME_GAME = "01_Game";
  static constexpr int cSOUND_CLICK_TAP = 0;
  static constexpr int cSOUND_HAPTIC_DBG_L = 1;
  static constexpr int cSOUND_HAPTIC_DBG_M = 2;
  static constexpr int cSOUND_HAPTIC_DBG_H = 3;
  // Our own clips after the fixed ones, in name order in "Sounds".
  static constexpr int cSOUND_CHOP = 4;
  // Because these ids follow the name order of the clips, a new clip that sorts between two others
  // shifts each one after it, and the constants from there on have to be renumbered.
  static constexpr int cSOUND_HAMMER = 5;
  // The id for a level is this plus the level, so level 2 plays 6 + 2 = 8.
  static constexpr int cSOUND_BONUS_LV_0 = 6;  // 7 and 8 for the higher levels
  // Directly follows the bonus sounds: a level of 3 would give 6 + 3 = 9 and play this clip, so
  // levels have to stay within 0 to 2.
  static constexpr int cSOUND_WIN = 9;
  static constexpr int cSOUND_CHIPS = 10;      // chips off each axe hit
  static constexpr int cSOUND_BURST = 11;      // the x5 hit's burst
  static constexpr int cSOUND_COINS = 12;      // coins flying to the counter
  static constexpr int cSOUND_TREE_FALL = 13;  // the felled tree creaks over and lands

  // Particle names, appended to cPREFAB_PARTICLE_PATH. The empty name means
  // no particle.
  static inline const std::string cPARTICLE_NULL = "";
  // Levels count from 1 here and are written without an underscore, unlike the emoji and bonus
  // names further down, which count from 0.
  static inline const std::string cPARTICLE_ENEMY_A_EXPLODE_LV1 = "EnemyAExplodeLv1";
  static inline const std::string cPARTICLE_ENEMY_A_EXPLODE_LV2 = "EnemyAExplodeLv2";
  static inline const std::string cPARTICLE_ENEMY_E_EXPLODE_LV1 = "EnemyEExplodeLv1";
  static inline const std::string cPARTICLE_PLAYER_EXPLODE = "PlayerExplode";
  static inline const std::string cPARTICLE_SCREEN_FLASH = "Flash";
  static inline const std::string cPARTICLE_SCREEN_FLASH_RED = "FlashRed";
  static inline const std::string cPARTICLE_BULLET_HIT = "BulletHit";
  static inline const std::string cPARTICLE_ENEMY_BULLET_HIT = "EnemyBulletHit";
  static inline const std::string cPARTICLE_INVENTORY_SLOT_FLASH = "InventorySlotFlash";
  static inline const std::string cPARTICLE_COLLECT_COIN = "CollectCoin";
  static inline const std::string cPARTICLE_BARREL_EXPLODE = "BarrelExplode";
  static inline const std::string cPARTICLE_OPEN_CHEST = "OpenChest";
  static inline const std::string cPARTICLE_OPEN_DOOR = "OpenDoor";
  static inline const std::string cPARTICLE_KILL_LEVEL_EXPLOSION = "PlayerKillLevelExplosion";
  static inline const std::string cPARTICLE_EN_G_LAND_MINE_EXPLODE = "EN_G_LandMineExplode";
  static inline const std::string cPARTICLE_EN_G_EXPLOSION_STAR_SMOKE = "EN_G_ExplosionStarSmoke";
  static inline const std::string cPARTICLE_EN_G_GENERIC_EXPLOSION = "EN_G_GenericExplosion";
  // The word order differs between the constant and its text; the text is what ends up in the
  // resource path.
  static inline const std::string cPARTICLE_EN_G_SMALL_EXPLOSION = "EN_G_ExplosionSmall";
  static inline const std::string cPARTICLE_EN_G_EXPLOSIVE_SMOKE = "EN_G_ExplosiveSmoke";
  // The MMBI names are upper case with underscores, so they do not follow the spelling of the
  // names around them.
  static inline const std::string cPARTICLE_MMBI_SOFT_BODY = "MMBI_SOFT_BODY";
  static inline const std::string cPARTICLE_MMBI_WOOD = "MMBI_WOOD";
  static inline const std::string cPARTICLE_MMBI_METAL = "MMBI_METAL";
  static inline const std::string cPARTICLE_MMBI_ELECTRIC = "MMBI_ELECTRIC";
  static inline const std::string cPARTICLE_WOOD_SHARDS = "WoodShards";
  static inline const std::string cPARTICLE_BROKEN_SAW = "BrokenSaw";
  static inline const std::string cPARTICLE_CONCRETE_BROKEN = "ConcreteBroken";
  static inline const std::string cPARTICLE_CONFETTI_CELEBRATION = "ConfettiCelebration";
  static inline const std::string cPARTICLE_SMASH_BLAST = "SmashBlast";
  static inline const std::string cPARTICLE_MAIL_EXPLOSION = "MailExplosion";
  static inline const std::string cPARTICLE_EMOJI_DEAD = "EmojiDead";
  // Five levels, 0 to 4, spelled "Lv_" with a small v. A name put together from a level number has
  // to keep that spelling.
  static inline const std::string cPARTICLE_EMOJI_LV_0 = "EmojiLv_0";
  static inline const std::string cPARTICLE_EMOJI_LV_1 = "EmojiLv_1";
  static inline const std::string cPARTICLE_EMOJI_LV_2 = "EmojiLv_2";
  static inline const std::string cPARTICLE_EMOJI_LV_3 = "EmojiLv_3";
  static inline const std::string cPARTICLE_EMOJI_LV_4 = "EmojiLv_4";
  static inline const std::string cPARTICLE_HP_GUAGE_FLASH = "HpGuageFlash";
  static inline const std::string cPARTICLE_BOULDER_EXPLODES = "BoulderExplodes";
  // The text has no final s, although "BoulderExplodes" above has one; building this name by
  // putting "Enemy" in front of the other would give a different path.
  static inline const std::string cPARTICLE_ENEMY_BOULDER_EXPLODES = "EnemyBoulderExplode";
  static inline const std::string cPARTICLE_WOOD_SPLINTS = "WoodSplints";
  // Three levels, 0 to 2, as many as there are bonus sound ids. The text has "LV_" in capitals,
  // unlike the emoji names.
  static inline const std::string cPARTICLE_BONUS_LV_0 = "BonusLV_0";
  static inline const std::string cPARTICLE_BONUS_LV_1 = "BonusLV_1";
  static inline const std::string cPARTICLE_BONUS_LV_2 = "BonusLV_2";
  // Not the same set as the bonus names above: level 1 here is "BuildBonusLV_1", there
  // "BonusLV_1".
  static inline const std::string cPARTICLE_BUILD_BONUS_LV_0 = "BuildBonusLV_0";
  static inline const std::string cPARTICLE_BUILD_BONUS_LV_1 = "BuildBonusLV_1";
  static inline const std::string cPARTICLE_BUILD_BONUS_LV_2 = "BuildBonusLV_2";
  // The number follows the name without an underscore, from 0 to 2.
  static inline const std::string cPARTICLE_HAMMER_HIT0 = "HammerHit0";
  static inline const std::string cPARTICLE_HAMMER_HIT1 = "HammerHit1";
  static inline const std::string cPARTICLE_HAMMER_HIT2 = "HammerHit2";
  static inline const std::string cPARTICLE_NUKE = "Nuke";
};
