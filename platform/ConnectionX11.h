#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// The X11 connection that Qt holds, and the small pieces every use of it needs.

// A reply of the server, which the caller owns and frees.
template <class TReply>
using TReplyOf = std::unique_ptr<TReply, decltype(&std::free)>;

template <class TReply>
TReplyOf<TReply> Owned(TReply* reply) {
  return TReplyOf<TReply>(reply, &std::free);
}

// Qt's connection to the X server; none on another window system.
xcb_connection_t* Connection();

// Asks the server for the atoms of the names that the program's X11 code uses, without waiting
// for the answers: they come while the start-up goes on, and the first Atom() takes them.
void AskForProgramAtoms();

// The atom of the name; unless created, none where the server has never heard of the name, as
// without a window manager.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name, bool create = false);
