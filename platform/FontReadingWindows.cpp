/*
 * Does nothing at each step, as no reader thread runs here.
 */
#include "platform/FontReading.h"

void PrepareFontReading() {}
void StartReadingFonts() {}
void FinishReadingFonts() {}
