#include "engine/core/core.h"

int main() { return 0; }
