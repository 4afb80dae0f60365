// A page's error message is the browser's own, and no stop signal reaches a
// page: there is nothing to watch.
#include "platform/error_box_watch.h"

ErrorBoxWatch::ErrorBoxWatch() {}

ErrorBoxWatch::~ErrorBoxWatch() {}

void ErrorBoxWatch::Watch() {}
