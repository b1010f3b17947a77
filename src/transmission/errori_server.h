#pragma once
// Reports of a reply that the server gave instead of the expected one, shared by the send dialog's
// version check and the support request.
#include <QString>

// The server sent an HTML page: says so, then shows the page's text (kept as ErrServer.html in the
// program folder) in the program's own text viewer; it is never opened in a browser.
void MostraErroreServerHtml(const QString& nomeServer, const QString& servizio, const QString& risposta);
// The server answered with an error text: shows it.
void MostraErroreRestituito(const QString& servizio, const QString& risposta);
// Writes ErrServer.html anew with the reply as one line; returns its path.
QString ScriviErrServer(const QString& risposta);
