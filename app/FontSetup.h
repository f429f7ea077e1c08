#pragma once

// The forms name a face that this system lacks. Map it onto an installed face that has Hangul
// and measures the same, so that stored sizes stay as stored.
void SetUpFonts();
