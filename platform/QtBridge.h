#pragma once

// The one place where the platform's own types meet Qt's. Only platform/ includes this.
#include <QColor>
#include <QFont>

#include "platform/Font.h"

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
QFont ToQFont(const TFont& font);
// What a font chooser changed between before and after (face, point size, each style), taken
// into target; every other attribute of target stays, so an untouched choice changes nothing.
void AssignChangedQFont(TFont& target, const QFont& before, const QFont& after);
