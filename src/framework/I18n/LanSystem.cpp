// The language-text service keeps its behaviour in its header; this unit gives the library a body.
#include "framework/I18n/LanSystem.h"
