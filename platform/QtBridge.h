#pragma once

// The one place where the platform's own types meet Qt's. Only platform/ includes this.
#include <QColor>
#include <QFont>

#include "platform/Font.h"

// Lets the classic dialog face of the stored layouts resolve to an installed face of nearly the
// same metrics. Called once, when the application object is made.
void InstallFontSubstitutes();

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
QFont ToQFont(const TFont& font);
// Face, size, style and pitch of a Qt font, taken into a TFont (colour and charset stay).
void AssignQFont(TFont& target, const QFont& source);
