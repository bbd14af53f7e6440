// The one door to <windows.h> for the program's entry.
#pragma once
#include <windows.h>
