#pragma once
// The program state that outlives a test in its process: every context and installation global,
// the shared recordsets and the connection CorsiDB, the hooks and the single windows. The test main
// calls AzzeraStato() before and after every test (and gives each test a fresh scripted interaction
// service), so a test meets the state of a fresh program whatever ran before it, in any order; the
// test installation calls it too when it goes.
//
// The globals of shared and platform are reset in stato.cpp. Each floor above keeps its own part in
// tests/support/stato/<floor>.cpp, a ParteDelloStato object that cmake/Vestramil.cmake compiles into
// every test program linking that floor. A new global or hook of a floor gets its line there.
#include <functional>

namespace test {

void AzzeraStato();

// One floor's part of the reset, registered by a static object.
class ParteDelloStato {
 public:
  explicit ParteDelloStato(std::function<void()> azzera);
};

}  // namespace test
