#version 330

// The flip cards' batches: each instance's world matrix from the array, and
// for batches of panels that show one digit of a pair each instance's own
// scroll along the digit strip.
uniform vec4 worldMatrix3x4Array[768];
uniform mat4 viewProjMatrix;
#ifdef TEX_COORD_SHIFTED
uniform float u_tex_coord_shifts[60];
#endif

in vec4 vertex;
in vec2 uv0;
// The instance number of the vertex.
in float uv1;

out vec2 diffuseCoord;

void main()
{
    int instance = int(uv1 + 0.5);
    int row = instance * 3;
    vec4 world = vec4(dot(worldMatrix3x4Array[row], vertex),
                      dot(worldMatrix3x4Array[row + 1], vertex),
                      dot(worldMatrix3x4Array[row + 2], vertex),
                      1.0);
    gl_Position = viewProjMatrix * world;
    diffuseCoord = uv0;
#ifdef TEX_COORD_SHIFTED
    diffuseCoord.x += u_tex_coord_shifts[instance];
#endif
}
