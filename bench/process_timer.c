/* Times two commands side by side: runs them in turn, each in its own
 * folder with its output thrown away, REPETITIONS times, and prints the
 * fastest run of each in microseconds and their ratio. Taking turns gives
 * both the same load of the machine; the fastest run is the one least
 * disturbed by it.
 *
 *     process_timer REPETITIONS NAME DIR_A DIR_B -- COMMAND_A... -- COMMAND_B...
 *
 * A run that ends with any other exit code than 0 stops the timing.
 */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double run(const char *dir, char **command)
{
    struct timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null < 0 || chdir(dir) != 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0)
            _exit(126);
        execv(command[0], command);
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        fprintf(stderr, "process_timer: %s failed (status %d)\n", command[0], status);
        exit(1);
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    return (double)(end.tv_sec - start.tv_sec) * 1e6 + (double)(end.tv_nsec - start.tv_nsec) / 1e3;
}

int main(int argc, char **argv)
{
    if (argc < 9 || strcmp(argv[5], "--") != 0) {
        fprintf(stderr, "usage: process_timer REPETITIONS NAME DIR_A DIR_B -- A... -- B...\n");
        return 2;
    }
    long repetitions = strtol(argv[1], NULL, 10);
    char **a = argv + 6;
    char **b = a;
    while (*b && strcmp(*b, "--") != 0)
        ++b;
    if (!*b || !b[1] || repetitions < 1) {
        fprintf(stderr, "process_timer: no second command\n");
        return 2;
    }
    *b++ = NULL;
    double best_a = 1e300, best_b = 1e300;
    for (long i = 0; i < repetitions; ++i) {
        double t = run(argv[3], a);
        if (t < best_a)
            best_a = t;
        t = run(argv[4], b);
        if (t < best_b)
            best_b = t;
    }
    printf("%-10s %8.1f us   floor %8.1f us   ratio %.3f   (fastest of %ld runs each)\n",
           argv[2], best_a, best_b, best_a / best_b, repetitions);
    return 0;
}
