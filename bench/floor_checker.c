/* The floor of the checker's whole process: a static C program that reads
 * the sheet and the solution whole and writes a protocol of the same byte
 * count, and nothing else.
 *
 *     floor_checker PROTOCOL_BYTES
 */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

static char bytes[1 << 16];

static int take(const char *name)
{
    int fd = open(name, O_RDONLY);
    if (fd < 0)
        return 1;
    ssize_t got;
    while ((got = read(fd, bytes, sizeof bytes)) > 0)
        ;
    return close(fd) != 0 || got < 0;
}

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    size_t size = strtoul(argv[1], NULL, 10);
    if (take("zerizo_s.txt") || take("zerizo_u.dat") || size > sizeof bytes)
        return 1;
    int fd = open("zerizo_p.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return 1;
    int failed = write(fd, bytes, size) != (ssize_t)size;
    return close(fd) != 0 || failed;
}
