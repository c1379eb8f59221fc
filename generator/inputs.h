// The five random inputs of an assignment.
#ifndef ZERIZO_GENERATOR_INPUTS_H
#define ZERIZO_GENERATOR_INPUTS_H

#include "generator/assignment.h"
#include "generator/random_generator.h"

namespace zerizo {

// One value between a and b, log-uniformly: exp(la + (lb - la) r) with
// la = ln a and lb = ln b rounded to doubles and r = random_fraction; the
// difference, product, sum and exponential are extended, only the result is
// rounded to a double. Takes exactly one random_fraction.
double draw_log_uniform(RandomGenerator& generator, double a, double b);

// ln a and ln b of one range, rounded to doubles as draw_log_uniform rounds
// them: the same for every draw from the range, so they can be computed
// once (the page draws the inputs of all 32768 key-word values, and an
// extended logarithm is the dearest step of a draw).
struct LogRange {
    double la;
    double lb;
};
LogRange log_range(double a, double b);

// draw_log_uniform(generator, a, b) for the range of log_range(a, b): the
// same value, bit for bit.
double draw_log_uniform(RandomGenerator& generator, const LogRange& range);

// Draws f, GAMA, h/b, h and the given current quantity of a.variant, in
// this order (h/b before h), with the bounds of the variant.
void draw_inputs(RandomGenerator& generator, Assignment& a);

}  // namespace zerizo

#endif
