// Shared pieces of the demo game modules.
#pragma once

#include <string>

#include "Sys/Reflection.h"

// Each module is built once per code revision; the revision shows in its full name.
#ifndef DEMO_REVISION
#define DEMO_REVISION 1
#endif

#define DEMO_STR2(x) #x
#define DEMO_STR(x) DEMO_STR2(x)
#define DEMO_FULL_NAME(simple) \
  simple ", Version=1.0." DEMO_STR(DEMO_REVISION) ".0, Culture=neutral, PublicKeyToken=null"
