// The program each library of the game is linked into alone, whole, to show
// that it calls nothing above it (see CMakeLists.txt). It is never run.
int main() {
    return 0;
}
