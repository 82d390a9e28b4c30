#version 330

// The foam pieces of one batch: each vertex carries its quad number q in z
// (two quads per piece: q = 2 k and 2 k + 1 for piece k of the batch). The
// piece's matrix places the quad's x and y in the world; its parameters fade
// the first quad (x) and the second (z). The matrices arrive transposed, so
// a row vector times the matrix is the matrix times the point.

uniform mat4 viewProj;
uniform mat4 matrices[50];
uniform vec4 parameters[50];

in vec4 vertex;
in vec2 uv0;

out vec2 texCoord;
out float fade;
out float second;

void main()
{
    int quad = int(vertex.z + 0.5);
    int piece = quad / 2;
    second = float(quad - 2 * piece);
    vec4 world = vec4(vertex.xy, 0.0, 1.0) * matrices[piece];
    gl_Position = viewProj * world;
    texCoord = uv0;
    fade = second > 0.5 ? parameters[piece].z : parameters[piece].x;
}
