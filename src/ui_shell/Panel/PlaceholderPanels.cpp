#include "ui_shell/Panel/PlaceholderPanels.h"
