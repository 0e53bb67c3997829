#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr std::int32_t MessageCapacity = 1000;
inline constexpr std::size_t MessageMaxLength = 300;
inline constexpr const char* MessageFileName = "Tarvoni.txt";
// Found instead when MessageFileName is not there, on file systems that tell case apart.
inline constexpr const char* MessageFileNameLowerCase = "tarvoni.txt";

// The sentences of the message file, in file order; the slots past the loaded ones stay empty.
extern std::array<std::string, MessageCapacity> Messages;
// After the load: the number of stored entries minus one (-1 when none).
extern std::int32_t MessageCount;

// Reads the message file from the current folder into the store. Raises EFOpenError
// when the file cannot be opened; never writes or creates anything.
void LoadMessages();

// Puts the store back into its state before the load, releasing the strings.
void ReleaseMessages();
