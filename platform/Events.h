#pragma once

#include <cstdint>
#include <functional>
#include <variant>

class TObject;

using TShiftState = unsigned;
inline constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16,
                             ssMiddle = 32;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;

// A handler as a stored layout binds it to an event.
using TEventHandler = std::variant<TNotifyEvent, TKeyEvent>;

// Virtual-key codes of the keys that the program and the platform look at.
inline constexpr std::uint16_t vkReturn = 0x0D;
inline constexpr std::uint16_t vkEscape = 0x1B;
inline constexpr std::uint16_t vkSpace = 0x20;
inline constexpr std::uint16_t vkF1 = 0x70;
inline constexpr std::uint16_t vkF2 = 0x71;
inline constexpr std::uint16_t vkF4 = 0x73;
