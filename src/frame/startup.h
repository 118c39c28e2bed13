// The program's start-up, run and shutdown.
#pragma once

int morli_main(); // 0 after the player quits; fatal errors end the process with 666
