// Placeholder headless front end until the real layer lands.
#include "platform/headless/headless.h"
void HeadlessConfigure(int, int, HeadlessFrameStart, HeadlessFrameEnd, HeadlessSoundEvent) {}
int HeadlessFrameLimitReached() { return 0; }
const uint32_t* HeadlessPresentedCanvas() { return nullptr; }
int HeadlessSaveCanvasPng(const char*) { return -1; }
void HeadlessRecordDraws(int) {}
int HeadlessDrawCount() { return 0; }
const HeadlessDraw* HeadlessDrawAt(int) { return nullptr; }
int HeadlessCreateTestGraph(int, int, uint32_t) { return -1; }
int HeadlessCreateTestSound(int) { return -1; }
void HeadlessAdvanceClock(int) {}
