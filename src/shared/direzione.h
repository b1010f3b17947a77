#pragma once
// The moves of a record window's navigation buttons, in the order of the buttons.
enum class Direzione { Primo, Precedente, Successivo, Ultimo };
