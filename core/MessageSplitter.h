#pragma once

#include <string>
#include <string_view>

// Cuts the bytes of the message file into entries of the message store: carriage returns are
// dropped, the first Ctrl-Z ends the text, a line feed or the 300th byte completes an entry,
// and an entry keeps only its bytes before its first NUL; MessageCuts tells which ends of each
// entry the 300-byte limit made. Bytes may arrive in chunks of any size.
class TMessageSplitter {
 public:
  // Takes the next chunk of the file; false once no further byte is wanted
  // (the text ended at a Ctrl-Z, or the store is full).
  bool Feed(std::string_view chunk);
  // Ends the text: stores an unfinished entry that holds any byte, and lowers MessageCount by one.
  void Finish();

 private:
  void StorePiece(bool cutAtEnd);

  std::string Piece;
  bool PieceCutAtStart = false;
  bool Ended = false;
};
