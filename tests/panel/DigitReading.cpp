// The panel's tests read the fare cells back the way the digit tests do.
#include "controls/digit/CellImage.cpp"
#include "controls/digit/SevenSegmentReader.cpp"
