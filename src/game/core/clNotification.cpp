/*
 * Builds a notification with or without a value table; without one pData stays empty and mGet
 * finds nothing.
 */
#include "game/core/clNotification.h"

#include <utility>

clNotification::clNotification(platform::Component* aSender, std::string aName)
    : pSender(aSender), pName(std::move(aName)) {}

clNotification::clNotification(platform::Component* aSender, std::string aName, tData aData)
    : pSender(aSender), pName(std::move(aName)), pData(std::move(aData)) {}
