#pragma once
// The main window's month calendar.
class QCalendarWidget;
class QWidget;

// The calendar `calendario` of `parent`, its grid drawn: as large as the window's design gives it,
// or wider where a day's name in the calendar's font needs more room over its column.
QCalendarWidget* NuovoCalendario(QWidget* parent);
