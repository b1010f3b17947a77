// The shell's part of the program state (support/stato.h).
#include "shell/main_window.h"
#include "shell/mdi_main.h"
#include "shell/richiesta_assistenza.h"
#include "support/stato.h"

namespace {

const test::ParteDelloStato kShell([] {
  DistruggiMain();
  DistruggiMDI_Main();
  ImpostaFineProgramma({});
  gFileZipAssistenza.clear();
  gParametriAssistenza.clear();
});

}  // namespace
