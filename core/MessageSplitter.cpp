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
      StorePiece();
      continue;
    }
    Piece.push_back(byte);
    if (Piece.size() == MessageMaxLength) StorePiece();
  }
  return !Ended;
}

void TMessageSplitter::Finish() {
  if (!Piece.empty() && MessageCount < MessageCapacity) StorePiece();
  Ended = true;
  MessageCount -= 1;
}

void TMessageSplitter::StorePiece() {
  Messages[MessageCount].assign(Piece, 0, Piece.find('\0'));
  Piece.clear();
  MessageCount += 1;
  if (MessageCount == MessageCapacity) Ended = true;
}
