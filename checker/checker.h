// The checker's library: what another program of the project may call to
// judge answer sheets in its own process, with the very code that the
// checker program runs.
//
//  - check_texts: the protocol bytes and the verdict of every judged line,
//    from the bytes of a reference and of an answer sheet;
//  - value_of_line, is_accepted, Real48: the value of one line and the 5 %
//    rule in the 48-bit real format;
//  - run_check: the whole run of the program, on the files of the current
//    directory;
//  - checker_program_info: the texts of --help and --version.
//
// Nothing here ends the process: run_check gives back the stop it met
// (common/stop.h), and only a program's main decides to end the run.
#ifndef ZERIZO_CHECKER_CHECKER_H
#define ZERIZO_CHECKER_CHECKER_H

#include "checker/check_texts.h"
#include "checker/judgement.h"
#include "checker/line_value.h"
#include "checker/real48.h"
#include "checker/run_check.h"
#include "checker/usage.h"
#include "common/stop.h"

#endif
