// A module that includes nothing of ours.
int D()
{
    return 4;
}
