/* The floor of the generator's whole process: a static C program that
 * opens, writes and closes the generator's seven files with the same byte
 * counts and nothing else. It reads the template whole, writes the sheet,
 * its copy, the solution and its copy anew, and adds the sheet and the
 * solution to the two collections.
 *
 *     floor_generator TEMPLATE SHEET_BYTES SOLUTION_BYTES
 */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

static char bytes[1 << 16];

static int put(const char *name, int flags, size_t size)
{
    int fd = open(name, O_WRONLY | O_CREAT | flags, 0644);
    if (fd < 0 || size > sizeof bytes)
        return 1;
    int failed = write(fd, bytes, size) != (ssize_t)size;
    return close(fd) != 0 || failed;
}

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    size_t sheet = strtoul(argv[2], NULL, 10);
    size_t solution = strtoul(argv[3], NULL, 10);
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0)
        return 1;
    ssize_t got;
    while ((got = read(fd, bytes, sizeof bytes)) > 0)
        ;
    if (got < 0 || close(fd) != 0)
        return 1;
    return put("zerizo_s.txt", O_TRUNC, sheet) | put("zerizo_z.txt", O_APPEND, sheet) |
           put("zerizo_st.txt", O_TRUNC, sheet) | put("zerizo_u.dat", O_TRUNC, solution) |
           put("zerizo_v.dat", O_APPEND, solution) | put("zerizo_uc.dat", O_TRUNC, solution);
}
