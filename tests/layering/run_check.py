"""How every layering check runs as a program: it first tries itself on the
cases it must get right, then reads the tree it is given and says what it
found and what to do about it. Exit status 0 when the tree holds, 1 when it
does not (or the check misreads its cases), 2 on wrong usage."""
import sys


def run(usage, check_the_checker, name, problems_under, heading, advice):
    if len(sys.argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    wrong = check_the_checker()
    if wrong:
        print("The %s check misreads its own cases:\n  " % name + "\n  ".join(wrong))
        return 1
    found = problems_under(sys.argv[1])
    if found:
        print(heading)
        print("\n".join("  " + line for line in found))
        print(advice)
        return 1
    return 0
