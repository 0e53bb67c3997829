/*
 * Hands over the program's name, or a fallback when argv[0] is null.
 */
#include "app/EntryRoutine.h"

int main(int, char** argv) {
  char fallbackName[] = "Tarvoni";
  return RunEntryRoutine(argv[0] ? argv[0] : fallbackName);
}
