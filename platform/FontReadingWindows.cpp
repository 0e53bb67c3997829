#include "platform/FontReading.h"

void StartReadingFonts() {}
void FinishReadingFonts() {}
