#pragma once
// A side panel of the statistics window. Its own screen fills it in; here it is the class the
// side-panel stack opens it by.
#include "ui/BaseSidePanelView.h"

class ProfileStatisticsView : public BaseSidePanelView {};
