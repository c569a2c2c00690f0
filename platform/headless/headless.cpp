// Placeholder headless front end until the real layer lands.
#include "platform/headless/headless.h"
void HeadlessConfigure(int, int, HeadlessFrameStart, HeadlessFrameEnd, HeadlessSoundEvent) {}
int HeadlessFrameLimitReached() { return 0; }
const uint32_t* HeadlessPresentedCanvas() { return nullptr; }
