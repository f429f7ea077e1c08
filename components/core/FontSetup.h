#pragma once

// Part of every start-up that shows forms: the program's, the GUI tests' and the benchmarks'.
// The forms name a face that this system lacks. Map it onto an installed face that has Hangul
// and measures the same, so that stored sizes stay as stored; the application's font is the
// forms' default font. Needs the application object.
void SetUpFonts();
