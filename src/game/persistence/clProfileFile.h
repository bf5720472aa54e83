#pragma once
// "profiles.dat", byte for byte: little-endian, bools one byte (written 0/1,
// read as true when non-zero), fields back to back in the order below, 908
// bytes in all. The version field is read and written but never acted on:
// every file is read with this one layout.
//
//   0 pVersion i32 | 4 pTutorial | 5 pLanguage i32 | 9 pVibration
//  10 pPrevious i32 | 14 pCurrent i32 | 18 pBest i32 | 22 pLevel i32 | 26 pBossLevel i32
//  30 pTokens i64 | 38 pIndex i32 | 42 pProduct[25] | 67 pReserved
//  68 pRate.pEnabled | 69 pRate.pReview | 70 pRate.pCount i32
//  74 strength i32 | 78 speed i32 | 82 skipping i32 | 86 offline i32 | 90 target i32
//  94 idle lastSession i64 | 102 things[40] i32 | 262 shelterTutorial
// 263 objectiveIndex i32 | 267 marketTutorial | 268 constructs[40] {level i32, stash i32, lastSession i64}
//
// Plain functions, apart from the component, so tests and fuzzers can feed
// them any bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/persistence/clProfileManagerDefs.h"

// Exactly cDATA_FILE_SIZE bytes.
std::vector<uint8_t> EncodeProfileData(const clProfileManagerDefs::clData& aData);

// Reads the first cDATA_FILE_SIZE bytes into aData (pScore.pNewBest and
// pRate.pActive, which are not stored, keep their values). Fewer bytes:
// returns false and leaves aData untouched. Values are taken as stored; see
// ClampProfileData.
bool DecodeProfileData(std::span<const uint8_t> aBytes, clProfileManagerDefs::clData& aData);

// The fields that the bytes hold whole, from the start of the layout, go
// into aData; the rest of aData stays as it is. For a cut-off file: what
// was saved before the cut is kept. Returns how many bytes were used.
size_t DecodeProfileDataPrefix(std::span<const uint8_t> aBytes, clProfileManagerDefs::clData& aData);

// Brings values read from a file into the ranges the game can use, with one
// "WARNING: " line per value changed, naming the field. Returns how many were.
int ClampProfileData(clProfileManagerDefs::clData& aData);
