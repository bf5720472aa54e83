/*
 * Holds the menu texts in six languages, the text scales that some of them need, and the lookups
 * that pick an entry by language index. An entry's position in its array is its language index, so
 * swapping two entries in one row mixes up those languages for that text alone, and the compiler
 * cannot notice. The lookups without an index pass the game's current language to the ones with an
 * index, which fall back to English when the index is out of range. Two lists of table addresses
 * at the end let code walk over the tables.
 */
#include "game/menus/clLocStrings.h"

#include "game/core/clGameData.h"

// Order of every row: en, pt, br, es, fr, cn.
const clLocStrings::tStrings clLocStrings::cLST_COUNTRY = {"en", "pt", "br", "es", "fr", "cn"};
// A row with fewer than six texts still compiles and leaves the last ones empty, while a seventh
// text is a compile error. Lengths are in bytes: in UTF-8 the four Chinese characters here take
// 12, so size() does not count characters.
const clLocStrings::tStrings clLocStrings::cLST_TUTORIAL_TAP_TO_PLAY = {
    "TAP TO PLAY", "TOCA PARA JOGAR", "TOQUE PARA JOGAR", "TOCA PARA JUGAR", "TOUCHER POUR JOUER", "点击开始"};
// The space before the exclamation mark in the French entry is French typography and belongs
// there, here and in the rows below.
const clLocStrings::tStrings clLocStrings::cLST_TUTORIAL_GOT_IT = {"GOT IT!",     "PERCEBI!",   "ENTENDI!",
                                                                   "¡ENTENDIDO!", "COMPRIS !", "知道了！"};
// Ends in a conjunction in each language, so it is half a phrase and needs a verb after it, such
// as the one in cLST_TUTORIAL_HOLD.
const clLocStrings::tStrings clLocStrings::cLST_TUTORIAL_TOUCH_AND = {"TOUCH AND", "TOCA E",     "TOQUE E",
                                                                      "TOCA Y",    "TOUCHER ET", "触摸并"};
const clLocStrings::tStrings clLocStrings::cLST_TUTORIAL_HOLD = {"HOLD",   "MANTÉM",    "SEGURE",
                                                                 "MANTÉN", "MAINTENIR", "按住"};
const clLocStrings::tStrings clLocStrings::cLST_TUTORIAL_TO = {"TO", "PARA", "PARA", "PARA", "POUR", ""};
const clLocStrings::tStrings clLocStrings::cLST_TUTORIAL_STOP = {"STOP", "PARAR", "PARAR", "", "S'ARRÊTER", "以停止"};
// The line breaks are part of the text: two lines in English, three in the other European
// languages, one in Chinese. A label for it needs room for three.
const clLocStrings::tStrings clLocStrings::cLST_TUTORIAL_TOUCH_STEER_LEFT = {
    "TOUCH TO\nSTEER LEFT",         "TOCA PARA\nVIRAR À\nESQUERDA",   "TOQUE PARA\nVIRAR À\nESQUERDA",
    "TOCA PARA\nGIRAR A LA\nIZQUIERDA", "TOUCHER POUR\nTOURNER\nÀ GAUCHE", "触摸左转"};
const clLocStrings::tStrings clLocStrings::cLST_SUB_GAME_OVER_TITLE = {
    "GAME OVER", "FIM DE JOGO", "FIM DE JOGO", "FIN DEL JUEGO", "PARTIE TERMINÉE", "游戏结束"};
const clLocStrings::tStrings clLocStrings::cLST_SUB_GAME_OVER_FREE = {"FREE",    "GRÁTIS",  "GRÁTIS",
                                                                      "GRATIS", "GRATUIT", "免费"};
const clLocStrings::tStrings clLocStrings::cLST_SUB_GAME_OVER_DESC_SCORE = {"SCORE",  "pontuação", "pontuação",
                                                                            "puntos", "score",     "分数"};
// The Portuguese entries say "your best" and take 12 characters against 4 in English;
// cLST_SUB_GAME_OVER_DESC_BEST_SCALE has smaller scales for them.
const clLocStrings::tStrings clLocStrings::cLST_SUB_GAME_OVER_DESC_BEST = {"BEST",  "o teu melhor", "o seu melhor",
                                                                           "mejor", "meilleur",     "最佳战绩"};
// Runs from 5 letters in English to 12 in Brazilian Portuguese, so a longer translation may also
// need a new entry in cLST_SUB_GAME_OVER_DESC_SHARE_SCALE.
const clLocStrings::tStrings clLocStrings::cLST_SUB_GAME_OVER_DESC_SHARE = {
    "SHARE", "PARTILHAR", "COMPARTILHAR", "COMPARTIR", "PARTAGER", "分享"};
const clLocStrings::tStrings clLocStrings::cLST_SUB_GAME_OVER_DESC_NEW_BEST = {
    "NEW BEST", "NOVO\nRECORDE", "NOVO\nRECORDE", "NUEVO\nRÉCORD", "NOUVEAU\nMEILLEUR", "新的纪录"};
const clLocStrings::tStrings clLocStrings::cLST_SUB_GAME_OVER_TAP_TO_RESTART = {
    "TAP TO RESTART",      "TOCA PARA RECOMEÇAR",  "TOQUE PARA RECOMEÇAR",
    "TOCA PARA REINICIAR", "TOUCHER POUR REJOUER", "点击重新开始"};
// Same six texts as cLST_TUTORIAL_TAP_TO_PLAY but a separate copy, so a change to one does not
// reach the other.
const clLocStrings::tStrings clLocStrings::cLST_SUB_MAIN_TAP_TO_PLAY = {
    "TAP TO PLAY", "TOCA PARA JOGAR", "TOQUE PARA JOGAR", "TOCA PARA JUGAR", "TOUCHER POUR JOUER", "点击开始"};
// The trailing space keeps the text apart from a number put after it; the Chinese entry has none,
// as Chinese is written without spaces.
const clLocStrings::tStrings clLocStrings::cLST_SHARE_OMG_I_JUST_SCORED = {
    "OMG! I just scored ", "Acabei de fazer ",     "Acabei de fazer ",
    "¡Acabo de hacer ",    "Je viens de marquer ", "我刚刚得了"};
// The word for "points" sits in this half in every language but English, so the two halves of the
// sentence must come from the same language index. The entries have no leading space.
const clLocStrings::tStrings clLocStrings::cLST_SHARE_GAME = {
    "in #Hollowgate !",        "pontos em #Hollowgate !", "pontos em #Hollowgate !",
    "puntos en #Hollowgate !", "points à #Hollowgate !",  "分！"};
// European Portuguese addresses the player as "tu" and Brazilian as "você", which is one reason
// the two keep separate entries even where they look alike.
const clLocStrings::tStrings clLocStrings::cLST_SHARE_CAN_YOU_BEAT_MY_SCORE = {
    "Can you beat my score?",        "Consegues bater a minha pontuação?", "Você consegue bater minha pontuação?",
    "¿Puedes superar mi puntuación?", "Peux-tu battre mon score ?",         "你能打破我的纪录吗？"};
// Identical in all languages, yet still a full row so that it can be read by language index like
// the others.
const clLocStrings::tStrings clLocStrings::cLST_POPUP_BTN_OK = {"OK", "OK", "OK", "OK", "OK", "OK"};
const clLocStrings::tStrings clLocStrings::cLST_POPUP_TITLE_PLEASE_WAIT = {"please wait", "aguarda",    "aguarde",
                                                                           "espera",      "patientez", "请稍候"};
const clLocStrings::tStrings clLocStrings::cLST_POPUP_MSG_PLEASE_WAIT = {
    "loading...", "a carregar...", "carregando...", "cargando...", "chargement...", "加载中..."};
const clLocStrings::tStrings clLocStrings::cLST_POPUP_TITLE_CONGRATULATIONS = {
    "congratulations!", "parabéns!", "parabéns!", "¡felicidades!", "félicitations !", "恭喜！"};
// Has no object in any language: it leads into whatever was earned.
const clLocStrings::tStrings clLocStrings::cLST_POPUP_MSG_YOU_EARNED = {"you earned", "ganhaste",     "você ganhou",
                                                                        "has ganado", "tu as gagné", "你获得了"};
const clLocStrings::tStrings clLocStrings::cLST_POPUP_MSG_NEW_CUBE_UNLOCKED = {
    "new cube\nunlocked!",        "novo cubo\ndesbloqueado!", "novo cubo\ndesbloqueado!",
    "¡nuevo cubo\ndesbloqueado!", "nouveau cube\ndébloqué !", "新方块\n已解锁！"};
const clLocStrings::tStrings clLocStrings::cLST_POPUP_MSG_FAILED_TO_SHARE = {
    "failed to share",      "não foi possível\npartilhar", "não foi possível\ncompartilhar",
    "no se pudo\ncompartir", "échec du\npartage",            "分享失败"};
const clLocStrings::tStrings clLocStrings::cLST_POPUP_MSG_SCORE_SHARED = {
    "score shared!",           "pontuação\npartilhada!", "pontuação\ncompartilhada!",
    "¡puntuación\ncompartida!", "score\npartagé !",       "分数已分享！"};
const clLocStrings::tStrings clLocStrings::cLST_POPUP_MSG_FREE_ORBS = {
    "free orbs!", "orbes grátis!", "orbes grátis!", "¡orbes gratis!", "orbes gratuits !", "免费宝珠！"};
const clLocStrings::tStrings clLocStrings::cLST_POPUP_TITLE_OOPS = {"oops!", "ups!", "opa!", "¡vaya!", "oups !", "哎呀！"};
// French breaks into three lines, the others into two.
const clLocStrings::tStrings clLocStrings::cLST_POPUP_MSG_PLEASE_TRY_AGAIN_LATER = {
    "please try\nagain later...",          "por favor tenta\nmais tarde...",
    "por favor tente\nmais tarde...",      "por favor inténtalo\nmás tarde...",
    "merci de\nréessayer\nplus tard...", "一会儿再\n试试吧..."};
const clLocStrings::tStrings clLocStrings::cLST_POPUP_TITLE_ERROR = {"error", "erro", "erro", "erro", "erreur", "错误"};
const clLocStrings::tStrings clLocStrings::cLST_POPUP_MSG_NO_INTERNET = {
    "no internet?", "no internet?", "no internet?", "no internet?", "no internet?", "no internet?"};
const clLocStrings::tStrings clLocStrings::cLST_POPUP_TITLE_ALERT = {"alert", "alerta", "alerta",
                                                                     "alerta", "alerte", "提示"};
const clLocStrings::tStrings clLocStrings::cLST_TXT_GO = {"GO!", "VAI!", "VAI!", "¡YA!", "PARTEZ !", "冲吧！"};

// English and Chinese are drawn at 0.1, the four longer words at 0.075, three quarters of that.
const clLocStrings::tScales clLocStrings::cLST_SUB_GAME_OVER_DESC_SHARE_SCALE = {
    glm::vec2(0.1f, 0.1f),     glm::vec2(0.075f, 0.075f), glm::vec2(0.075f, 0.075f),
    glm::vec2(0.075f, 0.075f), glm::vec2(0.075f, 0.075f), glm::vec2(0.1f, 0.1f)};
// Portuguese, Brazilian and Spanish use different x and y scales: 0.043 over 0.06 narrows the
// letters to about 72% of their normal width. French shrinks evenly instead.
const clLocStrings::tScales clLocStrings::cLST_SUB_GAME_OVER_DESC_NEW_BEST_SCALE = {
    glm::vec2(0.06666666f, 0.06666666f), glm::vec2(0.043f, 0.06f),   glm::vec2(0.043f, 0.06f),
    glm::vec2(0.043f, 0.06f),            glm::vec2(0.043f, 0.043f), glm::vec2(0.06666666f, 0.06666666f)};
const clLocStrings::tScales clLocStrings::cLST_SUB_GAME_OVER_DESC_BEST_SCALE = {
    glm::vec2(0.06f, 0.06f), glm::vec2(0.05f, 0.05f), glm::vec2(0.05f, 0.05f),
    glm::vec2(0.05f, 0.05f), glm::vec2(0.06f, 0.06f), glm::vec2(0.06f, 0.06f)};

namespace {
// Accepts 0 to 5. The test is made on the signed value, because -1 cast to size_t would become a
// huge index.
bool InTable(int i) { return i >= 0 && i < clLocStrings::cLANGUAGE_COUNT; }
}  // namespace

// Returns a reference into the table itself, so nothing is copied and it stays valid as long as
// the table does. Indexes -1 and 6 both read the English entry; 5 reads the last one.
const std::string& clLocStrings::mGet(const tStrings& aTable, int aLanguageIdx) {
  return aTable[static_cast<size_t>(InTable(aLanguageIdx) ? aLanguageIdx : clGameData::cLANGUAGE_IDX_EN)];
}

// Uses the same fallback as the texts, so a bad index gives the English text together with the
// English scale.
const glm::vec2& clLocStrings::mGet(const tScales& aTable, int aLanguageIdx) {
  return aTable[static_cast<size_t>(InTable(aLanguageIdx) ? aLanguageIdx : clGameData::cLANGUAGE_IDX_EN)];
}

// Reads the language index anew on each call. A reference kept from before a language change still
// points at the old language's text.
const std::string& clLocStrings::mGet(const tStrings& aTable) {
  return mGet(aTable, clGameData::pLocalization.pLanguageIdx);
}

const glm::vec2& clLocStrings::mGet(const tScales& aTable) {
  return mGet(aTable, clGameData::pLocalization.pLanguageIdx);
}

// Kept by hand next to the tables. The header fixes the count at 34: one entry more does not
// compile, but removing one without lowering the count leaves a null pointer at the end. Only
// addresses are stored, so the list does not depend on the texts being constructed first.
const std::array<const clLocStrings::tStrings*, 34> clLocStrings::cALL_STRING_TABLES = {
    &clLocStrings::cLST_COUNTRY,
    &clLocStrings::cLST_TUTORIAL_TAP_TO_PLAY,
    &clLocStrings::cLST_TUTORIAL_GOT_IT,
    &clLocStrings::cLST_TUTORIAL_TOUCH_AND,
    &clLocStrings::cLST_TUTORIAL_HOLD,
    &clLocStrings::cLST_TUTORIAL_TO,
    &clLocStrings::cLST_TUTORIAL_STOP,
    &clLocStrings::cLST_TUTORIAL_TOUCH_STEER_LEFT,
    &clLocStrings::cLST_SUB_GAME_OVER_TITLE,
    &clLocStrings::cLST_SUB_GAME_OVER_FREE,
    &clLocStrings::cLST_SUB_GAME_OVER_DESC_SCORE,
    &clLocStrings::cLST_SUB_GAME_OVER_DESC_BEST,
    &clLocStrings::cLST_SUB_GAME_OVER_DESC_SHARE,
    &clLocStrings::cLST_SUB_GAME_OVER_DESC_NEW_BEST,
    &clLocStrings::cLST_SUB_GAME_OVER_TAP_TO_RESTART,
    &clLocStrings::cLST_SUB_MAIN_TAP_TO_PLAY,
    &clLocStrings::cLST_SHARE_OMG_I_JUST_SCORED,
    &clLocStrings::cLST_SHARE_GAME,
    &clLocStrings::cLST_SHARE_CAN_YOU_BEAT_MY_SCORE,
    &clLocStrings::cLST_POPUP_BTN_OK,
    &clLocStrings::cLST_POPUP_TITLE_PLEASE_WAIT,
    &clLocStrings::cLST_POPUP_MSG_PLEASE_WAIT,
    &clLocStrings::cLST_POPUP_TITLE_CONGRATULATIONS,
    &clLocStrings::cLST_POPUP_MSG_YOU_EARNED,
    &clLocStrings::cLST_POPUP_MSG_NEW_CUBE_UNLOCKED,
    &clLocStrings::cLST_POPUP_MSG_FAILED_TO_SHARE,
    &clLocStrings::cLST_POPUP_MSG_SCORE_SHARED,
    &clLocStrings::cLST_POPUP_MSG_FREE_ORBS,
    &clLocStrings::cLST_POPUP_TITLE_OOPS,
    &clLocStrings::cLST_POPUP_MSG_PLEASE_TRY_AGAIN_LATER,
    &clLocStrings::cLST_POPUP_TITLE_ERROR,
    &clLocStrings::cLST_POPUP_MSG_NO_INTERNET,
    &clLocStrings::cLST_POPUP_TITLE_ALERT,
    &clLocStrings::cLST_TXT_GO,
};
// The count of 3 in the header must change together with this list, as for the texts.
const std::array<const clLocStrings::tScales*, 3> clLocStrings::cALL_SCALE_TABLES = {
    &clLocStrings::cLST_SUB_GAME_OVER_DESC_SHARE_SCALE, &clLocStrings::cLST_SUB_GAME_OVER_DESC_NEW_BEST_SCALE,
    &clLocStrings::cLST_SUB_GAME_OVER_DESC_BEST_SCALE};
