/*
 * Keeps one process-wide prompt pointer, null until set, without owning it.
 */
#include "transmission/prompt_email.h"

namespace {
PromptEMail* gPrompt = nullptr;
}

PromptEMail* PromptEMailAttivo() { return gPrompt; }
void ImpostaPromptEMail(PromptEMail* prompt) { gPrompt = prompt; }
