// The test driver's one door to <windows.h>.
#pragma once
#include <windows.h>
