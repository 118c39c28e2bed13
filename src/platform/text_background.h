// The library's program-wide text background (-1: transparent), which its older text calls use.
#pragma once

void set_text_background(int colour);
int text_background();
