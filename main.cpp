/*
 * Hands the command line to programm_starten() and returns its exit code.
 */
#include "shell/start.h"

int main(int argc, char** argv) { return kalvo::programm_starten(argc, argv); }
