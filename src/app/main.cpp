// qcolor: the colour-scheme editor of the Quenrath off-line mail reader.
int main() { return 0; }
