#pragma once
// The e-mail prompt frmMailAggInst as the server windows reach it: the start-up subsystem installs
// the real window, tests a scripted one.
class PromptEMail {
 public:
  virtual ~PromptEMail() = default;
  // Shows the prompt modally; it sets gEMailValida true when a valid address was confirmed and
  // stored as the per-user value "E-Mail".
  virtual void Mostra() = 0;
};

// The prompt in use (nullptr: none, so no address can be confirmed).
PromptEMail* PromptEMailAttivo();
void ImpostaPromptEMail(PromptEMail* prompt);
