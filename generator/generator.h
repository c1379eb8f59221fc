// The generator's library: what another program of the project may call to
// make assignments in its own process, with the very code that the
// generator program runs.
//
//  - key_word_value, upper_case: the key word and its 16-bit value;
//  - make_assignment: the assignment of a value, complete with its field
//    solution (every printed number is a field of the Assignment);
//  - text_report_bytes, data_file_bytes: the bytes of the sheet and of the
//    solution, in memory, from the record and the template's bytes;
//  - build_file_names, write_text_report, write_data_file: the same files
//    on disk, under the generator's names;
//  - run_generator: the whole run of the program on its command line;
//  - generator_program_info: the texts of --help and --version.
//
// Nothing here ends the process: an operation that can fail gives back the
// stop it met (common/stop.h), and only a program's main decides to end the
// run with it.
#ifndef ZERIZO_GENERATOR_GENERATOR_H
#define ZERIZO_GENERATOR_GENERATOR_H

#include "common/stop.h"
#include "generator/assignment.h"
#include "generator/file_names.h"
#include "generator/key_word.h"
#include "generator/make_assignment.h"
#include "generator/output/data_file.h"
#include "generator/output/file_writers.h"
#include "generator/output/text_report.h"
#include "generator/run_generator.h"
#include "generator/usage.h"
#include "generator/variant.h"

#endif
