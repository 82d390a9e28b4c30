#version 330

uniform mat4 worldView;
uniform mat4 projection;

in vec4 vertex;
in vec4 colour;
in vec2 uv0;
in vec2 uv1;

out vec4 puffColour;
out vec2 spriteCoord;

void main()
{
    vec4 centre = worldView * vertex;
#if ATLAS_CORNERS
    // The corner's angle and the puff's size; uv1 is the corner in its atlas cell.
    vec2 corner = vec2(cos(uv0.x), sin(uv0.x)) * uv0.y;
#else
    vec2 corner = uv0;
#endif
    gl_Position = projection * vec4(centre.xy + corner, centre.z, centre.w);
    puffColour = colour;
    spriteCoord = uv1;
}
