#version 330

// A lamp sprite in the lamp colour; fading dims it, or with ChangeSize only
// its size changed in the vertex program and its brightness stays.
uniform sampler2D diffuseMap;
uniform vec4 Color;
uniform float ChangeSize;

in vec2 spriteCoord;
in float fade;
in float blink;

out vec4 fragColour;

void main()
{
    vec4 sprite = texture(diffuseMap, spriteCoord);
    float dim = mix(fade, 1.0, clamp(ChangeSize, 0.0, 1.0)) * blink;
    fragColour = vec4(sprite.rgb * Color.rgb * dim, sprite.a * dim);
}
