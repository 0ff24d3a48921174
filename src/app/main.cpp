// Entry point of the game; replaced by the real launcher as the runtime grows.
int main() { return 0; }
