/*
 * Hands the run to `uruchomProgram`, whose result becomes the exit status.
 */
#include "program.h"

int main() {
    return goniec::uruchomProgram();
}
