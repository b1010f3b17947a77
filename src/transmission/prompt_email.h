#pragma once
// The e-mail prompt as the application-number window asks for it: frmMailAggInst in the program
// (PromptMailAggInst), a scripted one in tests.
class PromptEMail {
 public:
  virtual ~PromptEMail() = default;
  // Shows the prompt modally; true when a valid address was confirmed and stored as the per-user
  // value "E-Mail".
  virtual bool Mostra() = 0;
};
