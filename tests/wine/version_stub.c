/* A program that only carries a version resource (see the .rc files). */
int main(void) { return 0; }
