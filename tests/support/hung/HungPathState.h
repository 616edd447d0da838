#pragma once

#include <chrono>

// The state the replaced C library calls of HungPath share, with no Qt and no system header
// that declares those calls.
namespace HungPathState {

// Starts a hang below `folder` (an absolute path without a trailing '/').
void hang(const char* folder, std::chrono::milliseconds limit);
void release();
// Called by every replaced call: waits while `path` is below a hung folder.
void pass(const char* path);

int waiting();
bool touchedOnMainThread();
bool touched();

} // namespace HungPathState
