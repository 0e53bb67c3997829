#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/TextCut.h"
#include "core/MessageStore.h"

inline constexpr std::int32_t MessageCapacity = 1000;
inline constexpr std::size_t MessageMaxLength = 300;
inline constexpr const char* MessageFileName = "Tarvoni.txt";
// Found instead when MessageFileName is not there, on file systems that tell case apart.
inline constexpr const char* MessageFileNameLowerCase = "tarvoni.txt";

// The sentences of the message file, in file order; the slots past the loaded ones stay empty.
extern TMessageStore<MessageCapacity> Messages;
// After the load: the number of stored entries minus one (-1 when none).
extern std::int32_t MessageCount;
// For each entry, which of its ends the 300-byte limit made rather than a line's end (the
// entry's bytes stay as the file holds them, even where a cut splits a character).
extern std::array<TTextCut, MessageCapacity> MessageCuts;

// Reads the message file from the current folder into the store. Raises EFOpenError
// when the file cannot be opened; never writes or creates anything.
void LoadMessages();

// Puts the store back into its state before the load, releasing the strings.
void ReleaseMessages();
