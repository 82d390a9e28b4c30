#version 330

uniform sampler2D foamMap;

in vec2 foamCoord;
in float astern;

out vec4 fragColour;

void main()
{
    vec4 foam = texture(foamMap, foamCoord);
    fragColour = vec4(foam.rgb, foam.a * clamp(1.0 - astern, 0.0, 1.0));
}
