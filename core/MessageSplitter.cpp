/*
 * Collects bytes in a piece that outlives each Feed, so a line split between chunks still becomes
 * one entry. StorePiece takes MessageCount as the next free slot, until Finish turns it into the
 * last index; Finish therefore runs once, after the last Feed.
 */
#include "core/MessageSplitter.h"

#include "core/Messages.h"

namespace {
constexpr char LineFeed = '\n';
constexpr char CarriageReturn = '\r';
constexpr char CtrlZ = '\x1a';
}  // namespace

bool TMessageSplitter::Feed(std::string_view chunk) {
  for (char byte : chunk) {
    if (Ended) break;
    if (byte == CarriageReturn) continue;
    if (byte == CtrlZ) {
      Ended = true;
      break;
    }
    if (byte == LineFeed) {
      StorePiece(false);
      continue;
    }
    Piece.push_back(byte);
    if (Piece.size() == MessageMaxLength) StorePiece(true);
  }
  return !Ended;
}

void TMessageSplitter::Finish() {
  if (!Piece.empty() && MessageCount < MessageCapacity) StorePiece(false);
  Ended = true;
  MessageCount -= 1;
}

// An entry cut short by a NUL no longer ends where the line was cut.
void TMessageSplitter::StorePiece(bool cutAtEnd) {
  std::size_t nul = Piece.find('\0');
  Messages[MessageCount].assign(Piece, 0, nul);
  MessageCuts[MessageCount] = {PieceCutAtStart, cutAtEnd && nul == std::string::npos};
  // The rest of a cut line begins at that cut, so the next entry inherits the mark.
  PieceCutAtStart = cutAtEnd;
  Piece.clear();
  MessageCount += 1;
  if (MessageCount == MessageCapacity) Ended = true;
}
