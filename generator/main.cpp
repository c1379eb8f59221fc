#include "generator/run_generator.h"

int main(int argc, char** argv)
{
    return zerizo::run_generator(argc, argv);
}
